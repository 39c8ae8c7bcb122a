"""What the Windows program's scripts share: Wine's settings, its prefix where WINEPREFIX says
(make test-windows: in build-windows/), else in a folder of the scripts' own, never in $HOME."""

import os
import shutil
import tempfile

import pytest

from harness.wine import wine_settings


@pytest.fixture(scope="module")
def wine_env():
    if shutil.which("wine") is None:
        pytest.fail("wine is not installed (scripts/install-deps.sh windows)")
    own = None
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        own = tempfile.mkdtemp(prefix="sommen-wine-")
        prefix = os.path.join(own, "prefix")
    yield wine_settings(prefix)
    if own:
        shutil.rmtree(own, ignore_errors=True)
