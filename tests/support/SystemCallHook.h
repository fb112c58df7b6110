#pragma once
// A test's hook on the system calls, removed however the test ends.
#include "files/SystemCalls.h"

#include <functional>
#include <utility>

class SystemCallHook
{
public:
    explicit SystemCallHook(std::function<int(SystemCall)> hook) { SetSystemCallHookForTests(std::move(hook)); }
    ~SystemCallHook() { SetSystemCallHookForTests({}); }
    SystemCallHook(const SystemCallHook&) = delete;
    SystemCallHook& operator=(const SystemCallHook&) = delete;
};
