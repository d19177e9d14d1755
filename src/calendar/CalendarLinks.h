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

// The care table whose id calendar.link_id holds for a link type; null for
// LinkNone and for numbers no care page writes.
constexpr const char* linkedCareTable(int linkType) {
    switch (linkType) {
    case LinkFarrier:
        return "farrier";
    case LinkWorming:
        return "worming";
    case LinkVaccination:
        return "vaccination";
    case LinkDentistry:
        return "dentistry";
    case LinkVeterinary:
        return "veterinary";
    case LinkHealth:
        return "health";
    case LinkTraining:
        return "training";
    case LinkEvents:
        return "events";
    case LinkInsurance:
        return "insurance";
    case LinkFeed:
        return "feed";
    default:
        return nullptr;
    }
}
