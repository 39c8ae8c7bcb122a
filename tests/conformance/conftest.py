"""The conformance tests: each scenario played on every front end (--frontend picks them), each
screen compared with the in-memory console's after the same keys. CTest names the built program,
the renderer's pixel table, the site and the screens tool (tests/conftest.py reads them)."""

import os

import pytest

from drivers import DEFAULT_DRIVERS, DRIVERS, Options


def pytest_addoption(parser):
    parser.addoption("--frontend", action="append", choices=sorted(DRIVERS),
                     help="a front end to play the scenarios on (again for more; all but the "
                          "Windows console by default)")


def pytest_generate_tests(metafunc):
    if "driver" in metafunc.fixturenames:
        metafunc.parametrize("driver", metafunc.config.getoption("--frontend") or DEFAULT_DRIVERS,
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
