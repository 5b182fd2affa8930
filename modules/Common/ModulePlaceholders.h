#pragma once

// Modules of the app that are not built yet, each only taking its place among the modules
// under its own name until it is built. Every module of the start sequence is built now.
