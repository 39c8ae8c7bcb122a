"""What CTest names on pytest's command line, as fixtures for every test script: the built
program, the renderer's pixel table, the site, the screens tool and the build's own files.

This folder is in no package, and neither is any folder of scripts, so pytest puts this folder
and each script's own on sys.path before it imports them: the scripts import the harness from
here, and their own folder's helpers (the drivers, source_copy, npm_packages) from beside them."""

import os

import pytest

from harness.pixels import PixelTable

OPTIONS = (
    ("--binary", "the built sommen-raster"),
    ("--pixel-table", "the built sommen_pixel_table"),
    ("--site", "the built web site (build-web/site)"),
    ("--build", "the build folder"),
    ("--metainfo", "the configured AppStream metadata"),
    ("--project-version", "CMakeLists.txt's project version"),
)


def pytest_addoption(parser):
    for name, what in OPTIONS:
        parser.addoption(name, help=what)
    parser.addoption("--screens", default=os.environ.get("SOMMEN_SCREENS"),
                     help="the screens tool (web_screens); by default SOMMEN_SCREENS")


def pytest_configure(config):
    screens = config.getoption("--screens")
    if screens:
        # The console's screens come from the tool that SOMMEN_SCREENS names.
        os.environ["SOMMEN_SCREENS"] = os.path.abspath(screens)


def given(config, name):
    value = config.getoption(name)
    if not value:
        pytest.fail(f"this test needs {name}: {dict(OPTIONS).get(name, 'the screens tool')}")
    return value


@pytest.fixture(scope="session")
def binary(pytestconfig):
    return given(pytestconfig, "--binary")


@pytest.fixture(scope="session")
def table(pytestconfig):
    return PixelTable(given(pytestconfig, "--pixel-table"))


@pytest.fixture(scope="session")
def site(pytestconfig):
    folder = given(pytestconfig, "--site")
    if not os.path.exists(os.path.join(folder, "index.html")):
        pytest.fail(f"{folder} has no site: run make web first")
    return folder


@pytest.fixture(scope="session")
def screens(pytestconfig):
    return given(pytestconfig, "--screens")


@pytest.fixture(scope="session")
def build(pytestconfig):
    return given(pytestconfig, "--build")


@pytest.fixture(scope="session")
def metainfo(pytestconfig):
    return given(pytestconfig, "--metainfo")


@pytest.fixture(scope="session")
def project_version(pytestconfig):
    return given(pytestconfig, "--project-version")
