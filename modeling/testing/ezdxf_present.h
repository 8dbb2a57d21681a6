#pragma once
// Whether the python3 the oracle scripts run under has ezdxf, asked once a
// process: the package is looked up, not imported (an import takes longer
// than many of the tests that ask).
#include <cstdlib>

namespace zoltest {

inline bool HaveEzdxf() {
  static const bool found =
      std::system("/usr/bin/python3 -c \"import importlib.util as u, sys; sys.exit(u.find_spec('ezdxf') is None)\" "
                  "2>/dev/null") == 0;
  return found;
}

// ezdxf with its reader of ACIS data (its package "acis").
inline bool HaveEzdxfAcis() {
  static const bool found =
      std::system("/usr/bin/python3 -c \"import importlib.util as u, os, sys; s = u.find_spec('ezdxf'); "
                  "sys.exit(not (s and any(os.path.isfile(os.path.join(p, 'acis', '__init__.py')) "
                  "for p in s.submodule_search_locations)))\" 2>/dev/null") == 0;
  return found;
}

}  // namespace zoltest
