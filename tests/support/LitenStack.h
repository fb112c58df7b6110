#pragma once
// Proves a walk free of recursion without a chain deep enough to overflow the
// main thread's stack: the work runs on a thread whose stack is small, with a
// chain long enough that a walk taking one frame per element overflows it.
// Every frame holds at least a return address and a saved frame pointer, so
// kKedjaForLitenStack frames need more than kLitenStack bytes.
#include <cstddef>
#include <functional>

inline constexpr std::size_t kLitenStack = 256 * 1024;
inline constexpr int kKedjaForLitenStack = 20000;
static_assert(kKedjaForLitenStack * 2 * sizeof(void*) > kLitenStack);

// Runs `arbete` to its end on a thread with a stack of kLitenStack bytes.
void KorMedLitenStack(const std::function<void()>& arbete);
