#pragma once
#include <cstdint>
#include <string>

namespace lumo {

// A currency record (the game has one: the Rupiah balance). Authored, owned by the RecordSet,
// shared by reference with every floor and host, and changed in place while the game runs.
class Currency {
public:
    void Add(double value);            // earned money: balance and lifetime total
    void AddFromDroneAds(double value); // the same, with before/after lines in the log
    void Subtract(double value);       // spending: the balance only; callers check first
    void Reset();

    std::string description; // designer's note; saved, never shown
    int32_t id = 0;
    double amount = 0.0;      // balance that can be spent
    double totalAmount = 0.0; // everything ever earned into it; spending does not lower it
    std::string name;         // the record's asset name
    int32_t hideFlags = 0;    // engine flag word, stored and restored unchanged
};

} // namespace lumo
