#pragma once

#include <utility>

namespace vyr::runtime {

// The slot of one process-wide service that a layer declares and a higher
// layer fills (the program, a windows library, a test): a pointer to an
// interface or a function object. install() puts a service in and answers
// the one it replaces, so that the caller can put that back; get() answers
// the installed one, or T's empty value (null, an empty function) when there
// is none. A slot is a namespace-scope object of the layer's source file;
// services are installed from main() or a test, never while static objects
// are being built.
template <class T>
class ServiceHook {
public:
    constexpr ServiceHook() = default;
    ServiceHook(const ServiceHook&) = delete;
    ServiceHook& operator=(const ServiceHook&) = delete;

    T install(T service) { return std::exchange(service_, std::move(service)); }
    const T& get() const { return service_; }

private:
    T service_{};
};

}  // namespace vyr::runtime
