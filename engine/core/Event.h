#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers are added and removed by identity (object and member function)
// or by the token Add returns. Changing the handler list while the event is raised is safe:
// a handler removed during a raise is not called afterwards; one added is called from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Add(Handler handler) { return Insert(std::move(handler), nullptr, Identity{}); }

  // `method` may belong to a base class of the object's class.
  template <class C, class M>
    requires std::is_base_of_v<M, C>
  Token Add(C* object, void (M::*method)(Args...)) {
    return Insert([object, method](Args... args) { (object->*method)(args...); }, object, IdentityOf(method));
  }

  // Removes the first handler added for this object and member function; false when none.
  template <class C, class M>
    requires std::is_base_of_v<M, C>
  bool Remove(C* object, void (M::*method)(Args...)) {
    Identity identity = IdentityOf(method);
    for (auto& entry : entries_) {
      if (entry->alive && entry->object == object && entry->identity == identity) {
        Kill(*entry);
        return true;
      }
    }
    return false;
  }

  bool Remove(Token token) {
    for (auto& entry : entries_) {
      if (entry->alive && entry->token == token) {
        Kill(*entry);
        return true;
      }
    }
    return false;
  }

  // Removes every handler bound to `object`.
  void RemoveAll(const void* object) {
    KillWhere([object](const Entry& entry) { return entry.object == object; });
  }

  void Clear() {
    KillWhere([](const Entry&) { return true; });
  }

  int Count() const {
    int n = 0;
    for (const auto& entry : entries_) n += entry->alive ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      // Entries live behind pointers, so a handler that adds handlers cannot move this one.
      Entry* entry = entries_[i].get();
      if (entry->alive) entry->handler(args...);
    }
    --raising_;
    if (raising_ == 0 && dead_ > 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Identity {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const Identity& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
  };
  struct Entry {
    Handler handler;
    const void* object = nullptr;
    Identity identity;
    Token token = 0;
    bool alive = true;
  };

  template <class M>
  static Identity IdentityOf(M method) {
    static_assert(sizeof(M) <= sizeof(Identity::bytes));
    Identity identity;
    std::memcpy(identity.bytes, &method, sizeof(M));
    return identity;
  }

  Token Insert(Handler handler, const void* object, Identity identity) {
    Token token = ++lastToken_;
    entries_.push_back(std::make_unique<Entry>(Entry{std::move(handler), object, identity, token, true}));
    return token;
  }

  // Kills every matching entry; compaction waits for the end of the walk, which it would upset.
  template <class Match>
  void KillWhere(Match match) {
    ++raising_;
    for (auto& entry : entries_) {
      if (entry->alive && match(*entry)) Kill(*entry);
    }
    --raising_;
    if (raising_ == 0 && dead_ > 0) Compact();
  }

  void Kill(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    ++dead_;
    if (raising_ == 0) Compact();
  }

  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    dead_ = 0;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  Token lastToken_ = 0;
  int raising_ = 0;
  int dead_ = 0;
};

}  // namespace engine
