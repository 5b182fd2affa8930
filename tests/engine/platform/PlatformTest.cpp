/*
 * Checks which addresses Platform::OpenURL passes on and what it logs about them. The fixture
 * installs an opener that records the address and reports success, so the tests can compare what
 * was handed over without starting a browser.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

class OpenURL : public testing::Test {
 protected:
  OpenURL() {
    Platform::SetURLOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  // The opener captures this, so it has to be taken out before the fixture is gone.
  ~OpenURL() override { Platform::SetURLOpener(nullptr); }

  std::vector<std::string> opened_;
};

TEST_F(OpenURL, HandsWebAddressesOnAndLogsWithoutTheQuery) {
  LogCapture log;
  EXPECT_TRUE(Platform::OpenURL("https://example.com/privacy"));
  // The scheme is matched regardless of case, and the opener gets the address whole, query and
  // fragment included; only the log line leaves them out.
  EXPECT_TRUE(Platform::OpenURL("HTTP://example.com/store?token=secret#top"));
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com/store?token=secret#top"}));
  EXPECT_EQ(log.Count("[Platform] Asked the system to open"), 2);
  EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(OpenURL, RefusesAnythingButHttpAndHttpsWithOneLogLineEach) {
  // A correct scheme alone is not enough: an address without a host, or with a space or line break
  // anywhere in it, is refused too.
  const std::vector<std::string> refused = {"",
                                            "file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "mailto:someone@example.com",
                                            "ftp://example.com/file",
                                            "https://",
                                            "https://example.com/two words",
                                            "https://example.com/\nnext",
                                            " https://example.com"};
  LogCapture log;
  for (const std::string& url : refused) EXPECT_FALSE(Platform::OpenURL(url)) << url;
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(log.Count("[Platform] Refused to open"), static_cast<int>(refused.size()));
}

TEST_F(OpenURL, FailureOfTheOpenerIsReported) {
  // Replaces the fixture's recorder for this test; the fixture's destructor clears whichever
  // opener is set.
  Platform::SetURLOpener([](const std::string&) { return false; });
  LogCapture log;
  EXPECT_FALSE(Platform::OpenURL("https://example.com"));
  EXPECT_EQ(log.Count("[Platform] Could not open https://example.com"), 1);
}

}  // namespace
}  // namespace engine
