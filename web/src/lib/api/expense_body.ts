// The body of an expense, the studio's own or one a member records for a studio.

export interface ExpenseInput {
  title: string;
  amount: number;
  occurred_on: string;
  note?: string | null;
  booking_id?: string | null;
  category_id?: string | null;
}

/** A blank note goes as null. */
export function expenseBody(input: ExpenseInput): Record<string, unknown> {
  const note = input.note?.trim() ? input.note : null;
  return {
    title: input.title,
    amount: input.amount,
    occurred_on: input.occurred_on,
    note,
    booking_id: input.booking_id,
    category_id: input.category_id,
  };
}
