/*
 * A single generator, created on first call with state 0, for callers that share it.
 */
#include "platform/random.h"

namespace platform {

Random& SharedRandom() {
  static Random generator;
  return generator;
}

}  // namespace platform
