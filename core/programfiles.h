#pragma once

#include <QStringView>

#include <array>

/** The program's name and version as its caption and its version page show them. */
constexpr QStringView programBanner = u"【TamoＴｉｍｅ v1.7e】";

/** The data files, by the names they have in the data folder. */
namespace DataFileNames {

constexpr QStringView settings = u"TAMOtime.INI";
constexpr QStringView todaysWords = u"kakugen.txt";
constexpr QStringView holidays = u"holiday.txt";
constexpr QStringView schedule = u"schedule.dat";
constexpr QStringView memo = u"memo.dat";
/** All five, as an installed copy ships them. */
constexpr std::array<QStringView, 5> all{settings, todaysWords, holidays, schedule, memo};

} // namespace DataFileNames
