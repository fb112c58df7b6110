#pragma once
// A test's hooks on the system calls, removed however the test ends.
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

// A test's hook on the status that fstat and fstatat give, removed however the test ends.
class StatusHook
{
public:
    explicit StatusHook(std::function<void(struct stat*)> hook) { SetStatusHookForTests(std::move(hook)); }
    ~StatusHook() { SetStatusHookForTests({}); }
    StatusHook(const StatusHook&) = delete;
    StatusHook& operator=(const StatusHook&) = delete;
};
