/*
 * Supplies one valid match record that the codec and archive tests encode, store or spoil. The
 * tests rely on its exact numbers, so a change here can alter what they expect.
 */
#pragma once

#include <string>

#include "replay/BuildIdentity.h"
#include "replay/MatchRecord.h"

namespace zeltrix::testing {

// A small well-formed record of two players over two rounds (its hashes are made up: it
// decodes, but does not replay).
inline MatchRecord smallRecord() {
    MatchRecord record;
    // MatchRecordFile::load refuses records of another build, so the archive test can load this
    // one back only with the running build's identity.
    record.build = BuildIdentity::current();
    record.seed = 0xdeadbeefu;
    record.stripIndex = 2;
    record.designHeight = 270.0f;
    record.seats = {PLAYER_TYPE_HUMAN, PLAYER_TYPE_NONE, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_EASY_CPU};
    record.pointsForVictory = 7;
    record.speedSetting = 3;
    record.radiusSetting = 9;
    record.powerUps = {POWER_UP_ADD_POINT, POWER_UP_JUST_CURVES, POWER_UP_BREAK_THROUGH_WALLS};
    record.finished = true;
    RecordedRound first;
    first.steps = 300;
    first.endHash = 0x0123456789abcdefull;
    // Three seats are taken, hence three lists, and the runs of each add up to the round's steps:
    // 200 + 100 = 300.
    first.steering = {{{DIRECTION_LEFT, 200}, {DIRECTION_STRAIGHT, 100}},
                      {{DIRECTION_STRAIGHT, 1}, {DIRECTION_RIGHT, 299}},
                      {{DIRECTION_RIGHT, 300}}};
    RecordedRound second;
    // More than 65535, so a step count kept in 16 bits would not survive the round trip.
    second.steps = 70000;
    second.endHash = 42;
    second.steering = {{{DIRECTION_STRAIGHT, 70000}},
                       {{DIRECTION_LEFT, 5}, {DIRECTION_RIGHT, 5}, {DIRECTION_LEFT, 69990}},
                       {{DIRECTION_RIGHT, 69999}, {DIRECTION_STRAIGHT, 1}}};
    record.rounds = {first, second};
    return record;
}

}  // namespace zeltrix::testing
