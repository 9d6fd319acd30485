// The fixed scenery of herostage and crowdroam: 15 rows of 20 tile numbers,
// one per 32-pixel square of the 640x480 scenery. MAP[row][column] is the
// sheet cell shown at (column * 32, row * 32). Only tile 3, the grass, can be
// walked on; every other number blocks.
#pragma once

#include <cstdint>

constexpr int STAGE_ROWS = 15;
constexpr int STAGE_COLUMNS = 20;
constexpr int WALKABLE = 3;

// clang-format off
constexpr std::int16_t MAP[STAGE_ROWS][STAGE_COLUMNS] = {
    {  3,  3,  3,  7,  7,  7, 55,  8,  8,  2,  3,  3,  3,  3,  3,  3,  3,  3,  3,101},
    {  3,  3,  3,  3,  3,  3, 55,  1,  1,  3,  3,  3,  3,  3,  3,  3,  3,101,101,101},
    {  3,  3,  3,  3,  3,  3,  3,  2,  1,  3,  3,  3,  2,  3,  3,  3,  3,  3,101,  3},
    {  3,  3,  1,  3,  3,  3,  3,  3,  3,  3,  3,  2,  2,  3,  3,  3,  2,101,101,  3},
    {  3,  1,  1,  3,  3,  3,  3,  3,  3,  3,  2,  2,  3,  3,  3,  3,  2,  3,  3,  3},
    {  3,  1,  1,  1,  3,  3,  3,  3,  3,  8,  2,  2,  2,  3,  3,  1,  7,  1,  3,  3},
    {  3,  3,  3,  1,  1,  3,  3,  3,  3,  3,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3},
    {  3,  3,  3,  1,  3,  3,  3,  3,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3},
    {  3,  3,  3,  3,  3,  3,  3,  2,  1,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3},
    {  4,  4,  3,  3,  3,  3,  3,  2,  1,  3,  3,  6,  6,  3,  3,  3,  3,  3,  4,  4},
    {  4,  4,  4,  3,  3,  3,  2,  2,  3,  3,  3,  4,  4,  3,  3,  3,  3, 81, 81,  2},
    {  4,  4,  3,  3,  3,  3,  2,  1,  3,  3,  3,  4,  1,  3,  3,  3,  4,  4, 81, 81},
    {  4,  4,  4,  3,  3,  3,  3,  1,  3,  3,  3,  3,  2,  3,  3,  4,  4,  4, 81, 81},
    { 81, 81,  4,  3,  3,  3,  3,  1,  1,  1,  3,  3,  3,  3,  4,  4,  4,  2,  4, 81},
    { 81, 81, 81, 81,  3,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  4,  2,  2, 81, 81},
};
// clang-format on
