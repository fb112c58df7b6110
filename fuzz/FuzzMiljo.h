#pragma once
// What every fuzz target needs before its first input, set up once by
// LLVMFuzzerInitialize (libFuzzer calls it before fuzzing, the replay program
// before replaying), so that no input is timed with the start of Qt: an
// offscreen GUI application (fonts and colours need one) and the silent
// interaction seam.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
