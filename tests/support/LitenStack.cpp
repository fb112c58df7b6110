/*
 * Starts one pthread with the stack size from the header, has it call the given function and joins
 * it before returning, so the caller's function object outlives its use on the thread.
 */
#include "LitenStack.h"

#include <cstdio>
#include <cstdlib>
#include <pthread.h>

namespace
{
void* Kor(void* arbete)
{
    (*static_cast<const std::function<void()>*>(arbete))();
    return nullptr;
}
} // namespace

void KorMedLitenStack(const std::function<void()>& arbete)
{
    pthread_attr_t attr;
    pthread_t trad;
    if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kLitenStack) != 0
        || pthread_create(&trad, &attr, Kor, const_cast<std::function<void()>*>(&arbete)) != 0) {
        std::fprintf(stderr, "Cannot start a thread with a small stack\n");
        std::abort();
    }
    pthread_attr_destroy(&attr);
    pthread_join(trad, nullptr);
}
