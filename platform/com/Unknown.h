#pragma once
#include "platform/automation/HResult.h"
#include "platform/com/Guid.h"

#include <atomic>
#include <cstdint>

namespace vsys {

// The base interface of every object handed across the module boundary.
class Unknown {
public:
    virtual HRESULT queryInterface(const Guid& iid, void** out) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    virtual ~Unknown() = default;
};

// Reference counting for an object that implements one or more interfaces.
// The object is deleted, as the type it was made as, when the count falls to
// zero; it starts at one.
template <class Derived> class RefCounted {
public:
    uint32_t addRefImpl() { return ++count_; }
    uint32_t releaseImpl()
    {
        uint32_t left = --count_;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

protected:
    ~RefCounted() = default;

private:
    std::atomic<uint32_t> count_{1};
};

// Holds one reference and releases it when it goes.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* adopt) : p_(adopt) { }
    ComPtr(const ComPtr& o) : p_(o.p_)
    {
        if (p_)
            p_->addRef();
    }
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ComPtr& operator=(ComPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComPtr()
    {
        if (p_)
            p_->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out parameters: releases what is held and gives the slot.
    T** put()
    {
        if (p_)
            p_->release();
        p_ = nullptr;
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* detach()
    {
        T* t = p_;
        p_ = nullptr;
        return t;
    }

private:
    T* p_ = nullptr;
};

} // namespace vsys
