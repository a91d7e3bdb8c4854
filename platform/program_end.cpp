/*
 * One flag, set by MarkProgramEnding, even from a signal handler, and never cleared.
 */
#include "platform/program_end.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t ending = 0;

}  // namespace

void MarkProgramEnding() { ending = 1; }

bool ProgramEnding() { return ending != 0; }

}  // namespace platform
