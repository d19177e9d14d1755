#pragma once

// calendar.link_type: which care table calendar.link_id points into. The
// numbers are the main window's care page numbers; 10 (tack) is never used.
enum CalendarLinkType {
    LinkNone = 0,
    LinkFarrier = 1,
    LinkWorming = 2,
    LinkVaccination = 3,
    LinkDentistry = 4,
    LinkVeterinary = 5,
    LinkHealth = 6,
    LinkTraining = 7,
    LinkEvents = 8,
    LinkInsurance = 9,
    LinkFeed = 11
};
