/*
 * Records modal requests and answers them in place of a user: the hook is asked first, then the
 * queued answers, then the service default.
 */
#include "platform/ui/ModalRecorder.h"

namespace vsys {

ModalRecorder::ModalRecorder() : m_previous(ModalService::currentResponder())
{
    ModalService::setResponder([this](const ModalRequest& r) { return answer(r); });
}

// Puts the earlier responder back, so nested recorders must be destroyed innermost first.
ModalRecorder::~ModalRecorder() { ModalService::setResponder(std::move(m_previous)); }

ModalAnswer ModalRecorder::answer(const ModalRequest& request)
{
    m_requests.push_back(request);
    if (m_hook) {
        if (std::optional<ModalAnswer> a = m_hook(request))
            return *a;
    }
    if (!m_answers.empty()) {
        ModalAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return ModalService::defaultAnswer(request);
}

} // namespace vsys
