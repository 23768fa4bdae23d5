// Runs one disabled test of this same program in a child process with extra
// environment variables, for settings a library reads only once per process
// (OpenAL reads its drivers and config file at its first use).
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

// The child's exit code, or -1 when it could not be started or did not exit.
// Variables of the parent starting with one of `drop_prefixes` are left out.
inline int run_disabled_test(const std::string& full_name, const std::vector<std::string>& extra_env,
                             const std::vector<std::string>& drop_prefixes = {"ALSOFT_"}) {
    std::vector<std::string> env_text;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line(*entry);
        bool dropped = false;
        for (const std::string& prefix : drop_prefixes) {
            dropped = dropped || line.rfind(prefix, 0) == 0;
        }
        if (!dropped) {
            env_text.push_back(line);
        }
    }
    env_text.insert(env_text.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> envp;
    for (std::string& line : env_text) {
        envp.push_back(line.data());
    }
    envp.push_back(nullptr);

    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + full_name;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}
