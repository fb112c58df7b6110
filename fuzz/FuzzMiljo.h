#pragma once
// What every fuzz target needs before its first input, set up once by
// LLVMFuzzerInitialize (libFuzzer calls it before fuzzing, the replay program
// before replaying), so that no input is timed with the start of Qt: an
// offscreen GUI application (fonts and colours need one) and silence. No
// interaction is installed, so the seam's fallback answers every step as a user
// who cancels; what it and Qt would log is dropped.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
