// The client's view of a booking on the public gallery site: what is owed and how to pay it by
// hand (bank or mobile money), the studio's payment instructions and its policy. No sign-in.
import type { RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { clientOf } from "./booking_views.ts";
import { number, text } from "./store.ts";

const CLOSED = new Set(["cancelled", "declined"]);

const first = (record: ServiceRecord | undefined, ...keys: string[]) => {
  for (const key of keys) {
    const value = text(record?.[key]);
    if (value) return value;
  }
  return null;
};

function bookingByCode(state: ServiceState, code: string): ServiceRecord | undefined {
  return state
    .collection("bookings")
    .find((b) => (b.bookingCode === code || b._id === code) && !CLOSED.has(String(b.status)));
}

/** The manual payment part: bank details and mobile money, each only when the studio set it. */
function paymentInfo(state: ServiceState, ownerId: unknown) {
  const settings = state.collection("paymentSettings").find((p) => p.owner_id === ownerId);
  const tax = state.collection("taxSettings").find((t) => t.owner_id === ownerId);
  const bankName = first(settings, "bankName", "bank_name");
  const bank = bankName
    ? {
        bankName,
        bankAccountNumber: first(
          settings,
          "bank_account_number",
          "bankAccountNumberMasked",
          "bank_account_number_masked",
        ),
        bankAccountName: first(settings, "bankAccountName", "bank_account_name"),
      }
    : null;
  const mobileNumber = first(settings, "mobileMoneyNumber", "mobile_money_number");
  const mobileMoney = mobileNumber
    ? {
        label: "Mobile money",
        type: first(settings, "mobileMoneyType", "mobile_money_type"),
        number: mobileNumber,
        account: first(settings, "mobileMoneyAccount", "mobile_money_account"),
      }
    : null;
  const policyOn = tax?.operation_policy_enabled === true;
  return {
    manualPayment: settings?.manual_payment_available === true ? { bank, mobileMoney } : null,
    bankDetails: bank,
    paymentInstructions: first(settings, "paymentInstructions", "payment_instructions"),
    operationPolicy: policyOn ? text(tax?.operation_policy) : null,
  };
}

function publicBooking(ctx: RouteContext): [number, unknown] {
  const booking = bookingByCode(ctx.state, ctx.params.code);
  if (!booking) return [404, { error: "Booking not found" }];
  const owner = ctx.state.user(String(booking.owner_id));
  const settings = ctx.state
    .collection("paymentSettings")
    .find((p) => p.owner_id === booking.owner_id);
  return [
    200,
    {
      booking: {
        _id: booking._id,
        bookingCode: booking.bookingCode ?? null,
        title: booking.title ?? null,
        eventTitle: booking.eventTitle ?? null,
        eventDate: booking.eventDate ?? null,
        eventTime: booking.eventTime ?? null,
        status: booking.status,
        clientName: clientOf(ctx.state, booking)?.name ?? null,
        studioName: owner?.studioName ?? null,
        currencyCode: first(settings, "currencyCode", "currency_code"),
        totalAmount: number(booking.totalAmount),
        amountPaid: number(booking.amountPaid),
        depositAmount: booking.depositAmount ?? null,
        depositPercent: booking.depositPercent ?? null,
        paymentDueDate: booking.paymentDueDate ?? null,
        ...paymentInfo(ctx.state, booking.owner_id),
      },
    },
  ];
}

export const publicBookingRoutes: RouteFamily = (router) => {
  router.get("/site/b/:code", publicBooking, { public: true });
};
