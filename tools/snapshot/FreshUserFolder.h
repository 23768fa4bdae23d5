// Points the per-user folder at a fresh scratch folder and forgets the dash
// preference, so a picture shows the defaults whatever this machine saved.
#pragma once

class FreshUserFolder {
  public:
    static void use();
};
