// Intrusive reference counting for everything the scene graph and the caches share.
#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_referenceCount; }
    void release() {
        assert(m_referenceCount > 0);
        if (--m_referenceCount == 0) {
            delete this;
        }
    }
    int getReferenceCount() const { return m_referenceCount; }
    // Counted objects alive in the process: a figure that grows from one scene to the next is a leak.
    static long getLiveObjectCount() { return s_liveObjects.load(std::memory_order_relaxed); }

protected:
    Ref() { s_liveObjects.fetch_add(1, std::memory_order_relaxed); }
    virtual ~Ref() { s_liveObjects.fetch_sub(1, std::memory_order_relaxed); }

private:
    // Starts at zero: the first RefPtr to take the object owns it.
    int m_referenceCount = 0;
    // Textures are made on the main thread, but nothing forbids a worker from making a Ref.
    inline static std::atomic<long> s_liveObjects{0};
};

// Counted pointer to a Ref. Game code holds these instead of calling retain/release.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) { acquire(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { acquire(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : m_object(other.get()) { acquire(); }
    ~RefPtr() { drop(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* object) {
        RefPtr(object).swap(*this);
        return *this;
    }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(m_object, other.m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    operator T*() const { return m_object; }

private:
    void acquire() {
        if (m_object) {
            m_object->retain();
        }
    }
    void drop() {
        if (m_object) {
            m_object->release();
        }
    }

    T* m_object = nullptr;
};

template <class T, class U> RefPtr<T> refCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace engine
