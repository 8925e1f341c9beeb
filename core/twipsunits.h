#pragma once

/** Lengths as the files store them: twips (1/1440 inch). */
namespace Twips {

/** Twips in a point, as the stored font arithmetic has always taken it (567 twips a centimetre). */
constexpr double perPoint = (25.4 / 72) * (567.0 / 10);

/** Room that a sizable window's caption bar and borders take, as the stored sizes include it. */
constexpr double frameWidth = 120.0;
constexpr double frameHeight = 345.0;

} // namespace Twips
