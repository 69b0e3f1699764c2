#pragma once
#include "platform/ui/ModalService.h"

#include <deque>
#include <vector>

namespace vsys {

// A test responder: installs itself for its lifetime (restoring whatever was
// installed before), records every modal request, and answers each from the
// queue of scripted answers, or with the default answer when the queue is
// empty (a box's default button; Cancel for dialogs; a dismissed menu).
class ModalRecorder {
public:
    ModalRecorder();
    ~ModalRecorder();
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    void push(const ModalAnswer& answer) { m_answers.push_back(answer); }
    // Called with each request before it is answered (a dialog's items can be
    // set here); may return an answer that takes the place of the queue's.
    void onRequest(std::function<std::optional<ModalAnswer>(const ModalRequest&)> hook) { m_hook = std::move(hook); }

    const std::vector<ModalRequest>& requests() const { return m_requests; }
    size_t count() const { return m_requests.size(); }
    const ModalRequest& last() const { return m_requests.back(); }
    void clear() { m_requests.clear(); }

private:
    ModalAnswer answer(const ModalRequest& request);

    ModalResponder m_previous;
    std::vector<ModalRequest> m_requests;
    std::deque<ModalAnswer> m_answers;
    std::function<std::optional<ModalAnswer>(const ModalRequest&)> m_hook;
};

} // namespace vsys
