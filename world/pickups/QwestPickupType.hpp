/*
 * Lists the kinds of quest item and pairs each with its name as text. The enumerators and the rows
 * of the table must be kept in step by hand. QuestPickUp carries one of these values and logs its
 * name when taken.
 */
#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game::GlobalComponent::Qwest {

// The kinds of quest item a collecting task asks for.
enum class QwestPickupType : int {
    // The values are written out and run from 0 to 16 without a gap, so a reordering of the lines
    // changes no number.
    Phone = 0,
    Drug = 1,
    Alcohol = 2,
    Ball = 3,
    Book = 4,
    CameraItem = 5,
    Case = 6,
    Cigars = 7,
    CrossItem = 8,
    DocumentsFolder = 9,
    Dynamics = 10,
    FlashCard = 11,
    Hamster = 12,
    KeyCard = 13,
    Nipple = 14,
    Note_book = 15,
    Paper = 16,
};

// The argument has no name because its value is not used: its type alone selects this overload.
constexpr auto DescribeEnum(QwestPickupType) {
    using P = QwestPickupType;
    // The 17 counts the rows below, one for each enumerator. A new kind needs an enumerator, a row
    // and a higher count together.
    return EnumDescription<P, 17>{"Game.GlobalComponent.Qwest.QwestPickupType",
                                  false,
                                  {{{"Phone", P::Phone},
                                    {"Drug", P::Drug},
                                    {"Alcohol", P::Alcohol},
                                    {"Ball", P::Ball},
                                    {"Book", P::Book},
                                    {"CameraItem", P::CameraItem},
                                    {"Case", P::Case},
                                    {"Cigars", P::Cigars},
                                    {"CrossItem", P::CrossItem},
                                    {"DocumentsFolder", P::DocumentsFolder},
                                    {"Dynamics", P::Dynamics},
                                    {"FlashCard", P::FlashCard},
                                    {"Hamster", P::Hamster},
                                    {"KeyCard", P::KeyCard},
                                    {"Nipple", P::Nipple},
                                    {"Note_book", P::Note_book},
                                    {"Paper", P::Paper}}}};
}

}  // namespace Game::GlobalComponent::Qwest
