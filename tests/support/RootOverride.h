// Points TESSARIL_ROOT at a folder for the life of the object, so data
// resources resolve under a test's own files.
#pragma once

#include <string>

#include "support/TempFolder.h"

class RootOverride {
  public:
    explicit RootOverride(const std::string& root) : _root("TESSARIL_ROOT", root) {}

  private:
    ScopedEnv _root;
};
