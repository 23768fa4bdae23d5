// TESSARIL: starts the game. Until the screens exist it runs headless.
#include <cstdio>

int main() {
    std::puts("TESSARIL");
    return 0;
}
