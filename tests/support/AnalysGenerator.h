#pragma once
// The shared generator of analyses for tests and benchmarks.
#include "model/Dokument.h"

#include <memory>

// A document with the defaults of a new window and n events in one row-broken
// chain. Each event has a cause tree of 5 causes three levels deep (O1 with O1.1,
// O1.1.1 and O1.2; O2), a deviation, a barrier, 2 text boxes and a value in every
// column. Every element carries the document's drawn-field flags; the events are
// numbered and linked by the document's renumbering. Nothing is placed or sized.
std::unique_ptr<Dokument> GenerateAnalys(int n);

// The document as a window holds it: every element sized, then placed, with the
// margin pass that sets the drawing's far corner.
std::unique_ptr<Dokument> Placerad(std::unique_ptr<Dokument> dok);

// A document with one event whose single top cause heads a chain of `depth` causes.
std::unique_ptr<Dokument> GenerateCauseChain(int depth);
