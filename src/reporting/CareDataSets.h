#pragma once

#include "Report.h"

struct CareKind;
class RecordSet;
class TDModule;

// The rows the data module's record sets offer templates, made from what the
// user entered rather than passed on as stored.

// A kind's records. A next date that is the record's own day is offered as
// none: it is what a file from before next dates started empty holds for a
// visit nobody booked. With latestCurrent, "current" is the newest record by
// date (then by key), whatever order the page lists them in.
ReportRows careRows(const CareKind& kind, const RecordSet& records, bool latestCurrent);
// The horses, each with its age worked out from its birth day in place of the
// stored age, which nothing keeps up to date.
ReportRows horseRows(const RecordSet& horses);
// Whom to call about the current horse: its vet and owner from the profile,
// and the insurer of its running policy with the phone the address book holds
// for it. One row each, only for those known; none without a horse.
ReportRows emergencyRows(TDModule& module);
