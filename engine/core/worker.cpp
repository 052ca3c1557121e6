/*
 * Defines each thread's worker; constinit makes a run-time initialiser a compile error.
 */
#include "engine/core/worker.h"

constinit thread_local TWorker Worker{};
