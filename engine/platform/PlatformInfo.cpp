/*
 * Chooses the name with the preprocessor, so it is fixed at build time.
 */
#include "engine/platform/PlatformInfo.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

std::string PlatformInfo::os_name() {
#if defined(__ANDROID__)
    // Android toolchains define __linux__ too, so this test has to come before the Linux one.
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return "iOS";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__FreeBSD__)
    return "FreeBSD";
#elif defined(__OpenBSD__)
    return "OpenBSD";
#elif defined(__NetBSD__)
    return "NetBSD";
#else
    return "Unknown";
#endif
}
