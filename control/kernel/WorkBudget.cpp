/*
 * Counts the deadline from construction on the steady clock, so time spent before the algorithm
 * starts uses up the budget too.
 */
#include "control/kernel/WorkBudget.h"

namespace velum {

DeadlineProgress::DeadlineProgress(double seconds)
    : m_deadline(std::chrono::steady_clock::now() +
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)))
{
}

Standard_Boolean DeadlineProgress::UserBreak() { return expired(); }

} // namespace velum
