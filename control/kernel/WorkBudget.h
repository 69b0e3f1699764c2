#pragma once
// A time budget for kernel algorithms that take a progress range: the range's
// indicator asks to stop once its deadline has passed, and the algorithm ends
// at its next check with nothing done. Algorithms that take no range, or check
// it too seldom, are held by the worker process's time limit instead.
#include <Message_ProgressIndicator.hxx>

#include <chrono>

namespace velum {

class DeadlineProgress : public Message_ProgressIndicator {
public:
    explicit DeadlineProgress(double seconds);

    Standard_Boolean UserBreak() override;
    void Show(const Message_ProgressScope&, const Standard_Boolean) override { }

    bool expired() const { return std::chrono::steady_clock::now() >= m_deadline; }

private:
    std::chrono::steady_clock::time_point m_deadline;
};

} // namespace velum
