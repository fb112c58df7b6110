#pragma once
// Runs one command of an event handler so that nothing it throws reaches the
// event loop: a failure is shown as a message. False when the command failed.
#include <functional>

bool KorSakert(const std::function<void()>& kommando);
