#pragma once
// A value of T or the failure that prevented it (an expected-style result); Expected<void, Failure>
// holds only the failure, if any.
#include <optional>
#include <utility>
#include <variant>

namespace dsptune {

template <class T, class Failure>
class Expected {
  public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return state_.index() == 0; }
    const T& operator*() const { return std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    T value_or(T other) const { return *this ? **this : other; }
    const Failure& failure() const { return std::get<1>(state_); }

  private:
    std::variant<T, Failure> state_;
};

template <class Failure>
class Expected<void, Failure> {
  public:
    Expected() = default;
    Expected(Failure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }
    const Failure& failure() const { return *failure_; }

  private:
    std::optional<Failure> failure_;
};

}  // namespace dsptune
