// What the tree tells every node about the window and the application, and
// what controls tell their descendants.
#pragma once

enum class Notification {
    WINDOW_RESIZED,  // the drawing surface changed size
    FOCUS_OUT,       // the application lost focus (touches were cancelled first)
    FOCUS_IN,
    APP_PAUSED,  // sent to the background by the system
    APP_RESUMED,
    VISIBILITY_CHANGED,
    RESIZED,  // a control's size changed
    MOUSE_ENTER,
    MOUSE_EXIT,
    SCROLL_BEGIN,  // a scroll container began dragging its content (sent to its descendants)
    SCROLL_END,
    USER = 1000,  // first value free for game code
};
