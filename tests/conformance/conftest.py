"""The conformance tests: each scenario played on every front end (--frontend picks them), each
screen compared with the in-memory console's after the same keys. CTest names the built program,
the renderer's pixel table, the site and the screens tool."""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copies in the source tree
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import pytest  # noqa: E402

from drivers import DRIVERS, Options  # noqa: E402


def pytest_addoption(parser):
    parser.addoption("--frontend", action="append", choices=sorted(DRIVERS),
                     help="a front end to play the scenarios on (again for more; all by default)")
    parser.addoption("--binary", help="the built sommen-raster")
    parser.addoption("--pixel-table", help="the built sommen_pixel_table")
    parser.addoption("--site", help="the built web site (build-web/site)")
    parser.addoption("--screens", default=os.environ.get("SOMMEN_SCREENS"),
                     help="the screens tool (web_screens); by default SOMMEN_SCREENS")


def pytest_configure(config):
    screens = config.getoption("--screens")
    if screens:
        # The console's screens come from the tool that SOMMEN_SCREENS names.
        os.environ["SOMMEN_SCREENS"] = os.path.abspath(screens)


def pytest_generate_tests(metafunc):
    if "driver" in metafunc.fixturenames:
        metafunc.parametrize("driver", metafunc.config.getoption("--frontend") or list(DRIVERS),
                             indirect=True)


@pytest.fixture(scope="session")
def options(pytestconfig):
    site = pytestconfig.getoption("--site")
    if site and not os.path.exists(os.path.join(site, "index.html")):
        pytest.fail(f"{site} has no site: run make web first")
    return Options(pytestconfig.getoption("--binary"), pytestconfig.getoption("--pixel-table"),
                   site, pytestconfig.getoption("--screens"))


@pytest.fixture
def driver(request, options):
    """A front end's driver, its program not started yet; closed after the test."""
    front_end = DRIVERS[request.param](options)
    yield front_end
    front_end.close()
