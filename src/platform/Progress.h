#pragma once
// How far a long piece of work has come: told `done` of `total` now and then, it
// answers whether to go on (false: the user cancelled). May be called from a
// thread other than the window's.
#include <QtGlobal>
#include <functional>

using Progress = std::function<bool(qint64 done, qint64 total)>;
