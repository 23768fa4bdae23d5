// Physical key positions (a US layout's places), independent of the keyboard
// layout, so W, A, S and D move wherever the letters are printed.
#pragma once

enum class Key {
    UNKNOWN,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM_0, NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9,
    SPACE, ENTER, KP_ENTER, ESCAPE, BACKSPACE, TAB,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CTRL, RIGHT_CTRL, LEFT_ALT, RIGHT_ALT,
    LEFT, RIGHT, UP, DOWN,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The Android back key.
    BACK,
    COUNT
};
