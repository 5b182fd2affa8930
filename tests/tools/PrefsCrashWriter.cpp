// Saves the preference store in a loop until killed, one generation per save, and reports
// each completed generation on stdout; PreferenceStoreCrashTest kills it at random moments.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/tools/PrefsCrashPayload.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 64;
  }
  engine::Log::SetConsoleEnabled(false);
  engine::PreferenceStore store(std::filesystem::path(argv[1]) / engine::PreferenceStore::kFileName);
  int generation = store.GetInt("generation", 0);
  for (;;) {
    ++generation;
    store.SetInt("generation", generation);
    store.SetString("payload", grindleby_test::PrefsCrashPayload(generation));
    store.SetFloat("half", static_cast<float>(generation) * 0.5f);
    if (!store.Save()) return 2;
    std::string line = std::to_string(generation) + "\n";
    // A write to a closed pipe ends the process, so it never outlives the test.
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
  }
}
