#pragma once

class AppContext;

/** Reads holiday.txt into ctx.holidays / ctx.holidayLast. */
void loadHolidays(AppContext &ctx);
