/*
 * Keeps a spendable balance and a lifetime total, both changed through finite sums; earning raises
 * the two together, spending touches the balance alone.
 */
#include "economy/Currency.h"

#include "economy/FiniteAmount.h"
#include "platform/Log.h"

#include <string>

namespace lumo {

void Currency::Add(double value) {
    // Saturated: a fortune stops at the largest finite amount instead of becoming infinite.
    amount = FiniteSum(amount, value);
    totalAmount = FiniteSum(totalAmount, value);
}

void Currency::AddFromDroneAds(double value) {
    Log::Info("Currency before drone reward: amount = " + std::to_string(amount) +
              ", totalAmount = " + std::to_string(totalAmount));
    Add(value);
    Log::Info("Currency after drone reward: amount = " + std::to_string(amount) +
              ", totalAmount = " + std::to_string(totalAmount));
}

// Spending 30 from 100 leaves 70. Nothing here stops the balance from going below zero.
void Currency::Subtract(double value) { amount = FiniteSum(amount, -value); }

void Currency::Reset() {
    amount = 0.0;
    totalAmount = 0.0;
}

} // namespace lumo
