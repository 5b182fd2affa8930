/*
 * Drives HttpClient against a local server and checks how each kind of answer, refusal or
 * interruption reaches the caller. Completions run while scene frames are stepped, so the tests
 * send a request, step frames until a condition holds, and then look at what the completion
 * stored. The fixture's Exchange wraps that sequence for a single request. The later tests step
 * frames themselves, because they cancel requests, destroy the client early, or send again from
 * inside a completion.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/LocalHttpServer.h"

namespace engine {
namespace {

using grindleby::test::LocalHttpServer;
using grindleby::test::ServerBehaviour;
using grindleby::test::ServerRoute;
using grindleby::test::StepFramesUntil;

constexpr const char* kDocument = R"({"greeting":"hello","count":3})";

// The error and the status are judged separately: a 500 answer is an exchange without error, while
// a truncated one carries status 200 together with an error.
struct Case {
  const char* name;
  ServerRoute route;
  HttpError error;
  long status;
  const char* body;         // expected body when the exchange completes, or null
  const char* contentType;  // expected content type prefix, or null
};

class HttpClientTest : public testing::Test {
 protected:
  // Sends `request`, then steps frames until its completion ran; returns the response and
  // the frames it took.
  std::pair<HttpResponse, int> Exchange(HttpRequest request) {
    std::optional<HttpResponse> response;
    client_.Send(std::move(request), [&](const HttpResponse& r) { response = r; });
    // Send has to return before its completion runs, even for a request that is refused outright.
    EXPECT_FALSE(response) << "a completion never runs inside Send";
    const int frames = StepFramesUntil(scene_, [&] { return response.has_value(); });
    EXPECT_GE(frames, 1) << "the request never completed";
    // If nothing arrived, a default response goes back, so the caller's checks still have an
    // object to look at instead of an empty optional.
    return {response.value_or(HttpResponse{}), frames};
  }

  // Members are destroyed in reverse order, so the client goes first, while the server and the
  // scene it worked with still exist.
  Scene scene_;
  LocalHttpServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, EveryAnswerEndsOnTheMainThreadWithItsOwnResultWhileFramesStep) {
  const std::string small = R"({"a":"0123456789"})";
  const std::vector<Case> cases = {
      {"ok", ServerRoute::Json(kDocument), HttpError::None, 200, kDocument, "application/json"},
      {"slow", ServerRoute::Misbehaving(ServerBehaviour::Slow, kDocument), HttpError::None, 200, kDocument, nullptr},
      {"hang", ServerRoute::Misbehaving(ServerBehaviour::Hang), HttpError::TimedOut, 0, nullptr, nullptr},
      {"500", ServerRoute::Misbehaving(ServerBehaviour::Status, "oops"), HttpError::None, 500, "oops", nullptr},
      {"truncated", ServerRoute::Misbehaving(ServerBehaviour::Truncated, small), HttpError::Truncated, 200, nullptr, nullptr},
      {"huge", ServerRoute::Misbehaving(ServerBehaviour::Huge), HttpError::TooLarge, 200, nullptr, nullptr},
      {"huge announced", ServerRoute::Misbehaving(ServerBehaviour::HugeAnnounced), HttpError::TooLarge, 200, nullptr, nullptr},
      {"wrong type", ServerRoute::Misbehaving(ServerBehaviour::WrongType, "<html></html>"), HttpError::None, 200,
       "<html></html>", "text/html"},
      {"dropped", ServerRoute::Misbehaving(ServerBehaviour::Dropped, small), HttpError::Truncated, 200, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("/") + c.name;
    // The case names double as paths, and a URL may not contain a space: "huge announced" is
    // served at /huge-announced.
    std::replace(path.begin(), path.end(), ' ', '-');
    server_.Serve(path, c.route);
    HttpRequest request = HttpRequest::Get(server_.Url(path));
    // Only the hanging route is meant to run into the time-out.
    request.totalTimeoutMs = c.route.behaviour == ServerBehaviour::Hang ? 400 : 5000;
    // A limit of 65536 bytes, which the two huge routes are expected to exceed and the short
    // bodies stay far below.
    request.maxBodyBytes = 64 * 1024;
    const auto [response, frames] = Exchange(std::move(request));
    EXPECT_EQ(response.error, c.error) << response.Describe();
    EXPECT_EQ(response.status, c.status);
    // Null skips this check; the failing cases are covered by the next block, which demands an
    // empty body.
    if (c.body != nullptr) {
      EXPECT_EQ(response.body, c.body);
    }
    // The 500 case does not enter here, as its error is None, so its body "oops" must be handed
    // over in full.
    if (c.error != HttpError::None) {
      EXPECT_TRUE(response.body.empty()) << "a failed exchange hands over no partial body";
      EXPECT_FALSE(response.errorText.empty());
    }
    // rfind with position 0 is a prefix test, so a type followed by parameters such as a charset
    // also passes.
    if (c.contentType != nullptr) {
      EXPECT_EQ(response.contentType.rfind(c.contentType, 0), 0u) << response.contentType;
    }
    // Both halves count: the 500 case has no error yet does not succeed, and the truncated case
    // has status 200 yet does not succeed either.
    EXPECT_EQ(response.Succeeded(), c.error == HttpError::None && c.status == 200);
    if (c.route.behaviour == ServerBehaviour::Hang) {
      // 400 ms spent in frames that each returned at once: far more than a handful of them.
      EXPECT_GT(frames, 20);
    }
  }
}

TEST_F(HttpClientTest, RequestsThatCannotBeMadeFailOnALaterFrame) {
  // A port that was free a moment ago and has no listener now.
  int closedPort = 0;
  {
    LocalHttpServer gone;
    closedPort = gone.Port();
  }
  HttpRequest badHeader = HttpRequest::Get(server_.Url("/any"));
  // In HTTP/1.1 a carriage return and line feed end a header line, so if this value went out as it
  // stands, the rest would arrive as a second header.
  badHeader.headers.emplace_back("X-Evil", "a\r\nInjected: yes");
  const std::vector<std::pair<HttpRequest, HttpError>> cases = {
      {HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/config"), HttpError::CannotConnect},
      {HttpRequest::Get("ftp://127.0.0.1/config"), HttpError::BadRequest},
      {HttpRequest::Get("not a url"), HttpError::BadRequest},
      {badHeader, HttpError::BadRequest},
  };
  for (const auto& [request, error] : cases) {
    SCOPED_TRACE(request.url);
    // Exchange also checks that nothing completes inside Send, so a malformed URL must report its
    // error on a later frame, just like a refused connection.
    EXPECT_EQ(Exchange(request).first.error, error);
  }
  EXPECT_EQ(server_.RequestCount("/any"), 0) << "a header with a line break is never sent";
}

TEST_F(HttpClientTest, APostArrivesWithItsBodyAndHeaders) {
  server_.Serve("/collect", ServerRoute::Json("{}"));
  const std::string json = R"({"events":[{"name":"session_start"}]})";
  HttpRequest request = HttpRequest::PostJson(server_.Url("/collect"), json);
  request.headers.emplace_back("X-Batch", "7");
  EXPECT_TRUE(Exchange(request).first.Succeeded());

  const auto requests = server_.Requests();
  // Stops the test here if the count is wrong, since the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/collect");
  EXPECT_EQ(requests[0].body, json);
  // The test never sets this header itself, unlike X-Batch, so it has to come with PostJson.
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].Header("X-Batch"), "7");
  // Only the product prefix is compared, which leaves the version after the slash free to change.
  EXPECT_EQ(requests[0].Header("User-Agent").rfind("Grindleby/", 0), 0u);
}

TEST_F(HttpClientTest, CancelledAndDestroyedClientsNeverCallBack) {
  server_.Serve("/hang", ServerRoute::Misbehaving(ServerBehaviour::Hang));
  server_.Serve("/ok", ServerRoute::Json(kDocument));
  int calls = 0;
  // One counter is shared by this completion and the two of the short-lived client, so a single
  // check at the end covers all three.
  const auto cancelled = client_.Send(HttpRequest::Get(server_.Url("/ok")), [&](const HttpResponse&) { ++calls; });
  EXPECT_TRUE(client_.Cancel(cancelled));
  // Cancelling twice is harmless but reports false, because the first call already took the
  // request away.
  EXPECT_FALSE(client_.Cancel(cancelled));
  {
    HttpClient shortLived;
    shortLived.Send(HttpRequest::Get(server_.Url("/hang")), [&](const HttpResponse&) { ++calls; });
    shortLived.Send(HttpRequest::Get(server_.Url("/hang")), [&](const HttpResponse&) { ++calls; });
    // Waits until the server has seen both requests, so the client is destroyed with real
    // transfers open. Zero frames is an acceptable result here, as both may have arrived before
    // the first step.
    EXPECT_GE(StepFramesUntil(scene_, [&] { return server_.RequestCount("/hang") == 2; }), 0);
    EXPECT_EQ(shortLived.InFlight(), 2);
  }
  // Something that does finish, to show the frames went on past where the others would have.
  std::optional<HttpResponse> last;
  client_.Send(HttpRequest::Get(server_.Url("/ok")), [&](const HttpResponse& r) { last = r; });
  EXPECT_GE(StepFramesUntil(scene_, [&] { return last.has_value(); }), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client_.InFlight(), 0);
}

TEST_F(HttpClientTest, ACompletionMaySendAgainOrDestroyItsClient) {
  server_.Serve("/ok", ServerRoute::Json(kDocument));
  auto owned = std::make_unique<HttpClient>();
  std::vector<std::string> seen;
  // The lambdas capture owned by reference, so the inner one can destroy the client that is
  // calling it. The client must therefore not touch its own members after a completion returns.
  owned->Send(HttpRequest::Get(server_.Url("/ok")), [&](const HttpResponse& first) {
    seen.push_back("first " + first.Describe());
    owned->Send(HttpRequest::Get(server_.Url("/ok")), [&](const HttpResponse& second) {
      seen.push_back("second " + second.Describe());
      owned.reset();
    });
  });
  // At least two frames, because the second request is sent from the first one's completion and
  // cannot finish within that same Send.
  EXPECT_GE(StepFramesUntil(scene_, [&] { return owned == nullptr; }), 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first HTTP 200", "second HTTP 200"}));
  // Further frames with the client gone: anything it had left registered with the frame loop would
  // run here.
  scene_.Step(3);
}

}  // namespace
}  // namespace engine
