#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <curl/curl.h>

#include "engine/platform/internal/CurlTransfer.h"

namespace engine {
namespace {

// Every live client, for PollAll. A client that goes while the list is walked leaves a null
// slot, removed once the walk is over.
struct ClientList {
  std::vector<HttpClient*> clients;
  int walking = 0;
};

ClientList& Clients() {
  static ClientList list;
  return list;
}

}  // namespace

struct HttpClient::Impl {
  struct Pending {
    std::unique_ptr<CurlTransfer> transfer;  // null for a request that failed before starting
    Completion done;
    HttpResponse early;                      // the failure of such a request
  };

  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::map<RequestId, Pending> running;
  // Finished in this Poll and not yet reported; Cancel may still take one out.
  std::map<RequestId, Pending> finished;
  std::vector<RequestId> order;
  // Cleared when the client is destroyed, so a completion that destroys it ends the Poll.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  int started = 0;  // running entries with a transfer on the multi handle

  void Remove(Pending& pending) {
    if (pending.transfer) {
      curl_multi_remove_handle(multi, pending.transfer->Handle());
      --started;
    }
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  EnsureCurlReady();
  impl_->multi = curl_multi_init();
  Clients().clients.push_back(this);
}

HttpClient::~HttpClient() {
  *impl_->alive = false;
  for (auto& [id, pending] : impl_->running) impl_->Remove(pending);
  impl_->running.clear();
  impl_->finished.clear();
  curl_multi_cleanup(impl_->multi);
  auto& list = Clients();
  auto slot = std::find(list.clients.begin(), list.clients.end(), this);
  if (slot != list.clients.end()) {
    if (list.walking > 0) {
      *slot = nullptr;
    } else {
      list.clients.erase(slot);
    }
  }
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion done) {
  const RequestId id = impl_->nextId++;
  Impl::Pending pending;
  pending.done = std::move(done);
  auto transfer = std::make_unique<CurlTransfer>();
  std::string reason;
  const HttpError error = transfer->Prepare(request, reason);
  if (error == HttpError::None && impl_->multi != nullptr &&
      curl_multi_add_handle(impl_->multi, transfer->Handle()) == CURLM_OK) {
    curl_easy_setopt(transfer->Handle(), CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    pending.transfer = std::move(transfer);
    ++impl_->started;
  } else {
    pending.early.error = error == HttpError::None ? HttpError::Failed : error;
    pending.early.errorText = reason.empty() ? "the transfer library refused the request" : reason;
  }
  impl_->running.emplace(id, std::move(pending));
  return id;
}

bool HttpClient::Cancel(RequestId id) {
  if (auto it = impl_->running.find(id); it != impl_->running.end()) {
    impl_->Remove(it->second);
    impl_->running.erase(it);
    return true;
  }
  return impl_->finished.erase(id) > 0;
}

int HttpClient::InFlight() const { return static_cast<int>(impl_->running.size() + impl_->finished.size()); }

void HttpClient::Poll() {
  Impl& impl = *impl_;
  if (impl.running.empty()) return;

  // Requests that failed before starting are reported now, after the call that made them.
  for (auto it = impl.running.begin(); it != impl.running.end();) {
    if (!it->second.transfer) {
      impl.order.push_back(it->first);
      impl.finished.emplace(it->first, std::move(it->second));
      it = impl.running.erase(it);
    } else {
      ++it;
    }
  }
  if (impl.started > 0) {
    int stillRunning = 0;
    curl_multi_perform(impl.multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl.multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* privateData = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
      const auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData));
      auto it = impl.running.find(id);
      if (it == impl.running.end()) continue;
      it->second.early = it->second.transfer->Finish(message->data.result);
      impl.Remove(it->second);
      it->second.transfer.reset();
      impl.order.push_back(id);
      impl.finished.emplace(id, std::move(it->second));
      impl.running.erase(it);
    }
  }

  // A completion may send, cancel or destroy this client; each is looked up afresh.
  std::vector<RequestId> order;
  order.swap(impl.order);
  const std::shared_ptr<bool> alive = impl.alive;
  for (RequestId id : order) {
    auto it = impl.finished.find(id);
    if (it == impl.finished.end()) continue;
    Impl::Pending pending = std::move(it->second);
    impl.finished.erase(it);
    if (pending.done) pending.done(pending.early);
    if (!*alive) return;
  }
}

void HttpClient::PollAll() {
  auto& list = Clients();
  if (list.clients.empty()) return;
  ++list.walking;
  // Clients made by a completion are appended and polled in this walk too.
  for (size_t i = 0; i < list.clients.size(); ++i) {
    if (HttpClient* client = list.clients[i]) client->Poll();
  }
  if (--list.walking == 0) std::erase(list.clients, nullptr);
}

}  // namespace engine
