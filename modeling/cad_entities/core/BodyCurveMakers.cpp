/*
 * Hands out one shared table of makers, built at the first call.
 */
#include "cad_entities/core/BodyCurveMakers.h"

BodyCurveMakers& BodyCurveMakersTable() {
  static BodyCurveMakers table;
  return table;
}
