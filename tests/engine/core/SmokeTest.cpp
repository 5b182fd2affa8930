/*
 * Builds a Scene and steps it once, passing unless that crashes.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Smoke, Builds) { engine::Scene s; s.Step(); SUCCEED(); }
