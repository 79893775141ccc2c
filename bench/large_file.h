#pragma once

#include <QString>

// The shop after three busy years: 100,000 products, 1,000,000 sales and
// 100,000 repair jobs from 1 January 2024 to 31 December 2026, always the
// same rows (a fixed seed and a generator of our own, not the standard
// library's distributions, whose results differ between implementations).
// Written with only the original schema: its three tables and six indexes at
// user version 6.
namespace LargeFile
{
constexpr int products = 100000;
constexpr int sales = 1000000;
constexpr int repairs = 100000;

void generate(const QString &path); // throws std::runtime_error
} // namespace LargeFile
