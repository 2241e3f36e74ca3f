"""The project's version as the build wrote it (generated/version.env in the tree of the programs
under test): what the programs, the installer and its package manifest carry."""
import plk

_ENV = plk.BIN.parent / "generated" / "version.env"


def _read():
    values = {}
    if _ENV.exists():
        for line in _ENV.read_text().splitlines():
            key, sep, value = line.partition("=")
            if sep:
                values[key.strip()] = value.strip()
    return values


_values = _read()
VERSION = _values.get("PLK_VERSION", "")            # "major.minor"
BUILD_NUMBER = _values.get("PLK_BUILD_NUMBER", "")  # config.xml's rawversion
QUAD = _values.get("PLK_VERSION_QUAD", "")          # the version resources' strings
MAJOR = _values.get("PLK_VERSION_MAJOR", "")
MINOR = _values.get("PLK_VERSION_MINOR", "")
