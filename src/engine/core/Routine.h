#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// Resumable routines: C++20 coroutines run on the game thread by the component
// that started them. A routine runs at once up to its first wait, then the
// engine resumes it once per frame when its wait is over:
//   co_await WaitSeconds{t};      scaled game time (frozen at time scale 0)
//   co_await WaitRealSeconds{t};  wall time
//   co_await NextFrame{};
//   co_await WaitUntil{pred};
//   co_await OtherRoutine();      runs the other routine to its end, yields its value
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

class RoutinePromiseBase;

// What a suspended routine waits for; evaluated by `RoutineRunner`.
struct RoutineWait {
  enum class Kind { None, Frame, ScaledTime, RealTime, Predicate, Child };
  Kind kind = Kind::None;
  double until = 0.0;
  int64_t frame = 0;  // frame in which the wait began; no resume in that same frame
  std::function<bool()> predicate;
  RoutinePromiseBase* child = nullptr;
};

class RoutinePromiseBase {
 public:
  RoutineWait wait;
  std::coroutine_handle<> self;
  bool done = false;

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept {
    done = true;
    return {};
  }
  void unhandled_exception() noexcept;

  std::suspend_always await_transform(WaitSeconds w);
  std::suspend_always await_transform(WaitRealSeconds w);
  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(WaitUntil w);
  template <class Awaitable>
  decltype(auto) await_transform(Awaitable&& a) {
    return std::forward<Awaitable>(a);
  }

  // Resumes the routine (or the routine it waits on) when its wait is over.
  // Returns true when the routine has finished.
  bool Tick();
  // Runs the routine up to its first wait.
  void Begin() { self.resume(); }
};

template <class T>
class BasicRoutine;

namespace routine_detail {
template <class T>
struct Promise : RoutinePromiseBase {
  std::optional<T> value;
  BasicRoutine<T> get_return_object();
  void return_value(T v) { value = std::move(v); }
};
template <>
struct Promise<void> : RoutinePromiseBase {
  BasicRoutine<void> get_return_object();
  void return_void() {}
};
}  // namespace routine_detail

template <class T = void>
class [[nodiscard]] BasicRoutine {
 public:
  using promise_type = routine_detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  BasicRoutine() = default;
  explicit BasicRoutine(Handle h) : handle_(h) {}
  BasicRoutine(BasicRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  BasicRoutine& operator=(BasicRoutine&& o) noexcept {
    if (this != &o) {
      Release();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~BasicRoutine() { Release(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.promise().done; }
  RoutinePromiseBase* Promise() const { return handle_ ? &handle_.promise() : nullptr; }
  // The value a finished value-yielding routine returned.
  template <class U = T>
  std::enable_if_t<!std::is_void_v<U>, const std::optional<U>&> Result() const {
    return handle_.promise().value;
  }

  // Awaiting another routine runs it at once; the awaiting routine continues when it ends.
  bool await_ready() const noexcept { return false; }
  template <class AwaitingPromise>
  bool await_suspend(std::coroutine_handle<AwaitingPromise> awaiting);
  T await_resume() {
    if constexpr (!std::is_void_v<T>) {
      return handle_.promise().value.value_or(T{});
    }
  }

 private:
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

using Routine = BasicRoutine<void>;

namespace routine_detail {
template <class T>
BasicRoutine<T> Promise<T>::get_return_object() {
  auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
  self = h;
  return BasicRoutine<T>(h);
}
inline BasicRoutine<void> Promise<void>::get_return_object() {
  auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
  self = h;
  return BasicRoutine<void>(h);
}
}  // namespace routine_detail

template <class T>
template <class AwaitingPromise>
bool BasicRoutine<T>::await_suspend(std::coroutine_handle<AwaitingPromise> awaiting) {
  auto& child = handle_.promise();
  child.Begin();
  if (child.done) return false;
  RoutinePromiseBase& parent = awaiting.promise();
  parent.wait = RoutineWait{};
  parent.wait.kind = RoutineWait::Kind::Child;
  parent.wait.child = &child;
  return true;
}

// A started routine of any value type, as the scheduler keeps it.
class AnyRoutine {
 public:
  virtual ~AnyRoutine() = default;
  virtual RoutinePromiseBase* Promise() const = 0;
};

template <class T>
class AnyRoutineOf final : public AnyRoutine {
 public:
  explicit AnyRoutineOf(BasicRoutine<T> r) : routine_(std::move(r)) {}
  RoutinePromiseBase* Promise() const override { return routine_.Promise(); }

 private:
  BasicRoutine<T> routine_;
};
