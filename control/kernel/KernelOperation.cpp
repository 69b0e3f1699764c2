#include "control/kernel/KernelOperation.h"

#include <algorithm>

namespace velum {
namespace {

std::vector<const KernelOperation*>& registry()
{
    static std::vector<const KernelOperation*> operations;
    return operations;
}

} // namespace

KernelOperation::KernelOperation(const char* name, KernelBody body) : m_name(name), m_body(body)
{
    // The first of a name is the one found; a name is given once.
    registry().push_back(this);
}

KernelOperation::~KernelOperation()
{
    std::vector<const KernelOperation*>& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const KernelOperation* KernelOperation::Find(const std::string& name)
{
    for (const KernelOperation* op : registry())
        if (name == op->Name())
            return op;
    return nullptr;
}

} // namespace velum
