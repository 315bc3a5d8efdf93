// Choosing an expense's category; the studio's own list may be edited from the dropdown.
import { useEffect, useRef, useState } from "react";
import {
  listExpenseCategories,
  listMembershipExpenseCategories,
  type ExpenseCategory,
} from "../../lib";
import {
  Button,
  ChevronDownIcon,
  PICKER_LAYER_Z,
  PickerEmpty,
  PickerFooter,
  PickerRow,
  SearchPicker,
  usePickerState,
  useToast,
  errorText,
} from "../../ui";
import { CategoryDot } from "./category_dot";
import { ExpenseCategoriesDialog } from "./expense_categories_dialog";

export interface CategoryPickerProps {
  value: string | null;
  onChange: (id: string | null, category: ExpenseCategory | null) => void;
  allowNone?: boolean;
  placeholder?: string;
  disabled?: boolean;
  /** Set when a member records expenses for another studio; its categories are read-only. */
  membershipId?: string | null;
  label?: string;
}

async function loadCategories(membershipId: string | null | undefined) {
  if (!membershipId) return (await listExpenseCategories()).categories;
  const { categories } = await listMembershipExpenseCategories(membershipId);
  return categories.map((category) => ({ ...category, usage_count: 0 }));
}

export function CategoryPicker({
  value,
  onChange,
  allowNone = true,
  placeholder = "Select a category…",
  disabled = false,
  membershipId,
  label = "Category",
}: CategoryPickerProps) {
  const { showToast } = useToast();
  const picker = usePickerState();
  const [categories, setCategories] = useState<ExpenseCategory[] | null>(null);
  const [loading, setLoading] = useState(false);
  const [managing, setManaging] = useState(false);
  const latest = useRef(0);

  const reload = async () => {
    const call = ++latest.current;
    setLoading(true);
    try {
      const list = await loadCategories(membershipId);
      if (call === latest.current) setCategories(list);
    } catch (error) {
      if (call === latest.current)
        showToast(errorText(error, "Could not load categories"), "error");
    } finally {
      if (call === latest.current) setLoading(false);
    }
  };

  // The list is fetched afresh on every opening, and once for a value shown before any opening.
  useEffect(() => {
    if (picker.open || (value && categories === null)) void reload();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [picker.open, membershipId]);

  const chosen = value ? categories?.find((category) => category.id === value) : undefined;
  const choose = (category: ExpenseCategory | null) => {
    onChange(category?.id ?? null, category);
    picker.close();
  };
  const list = categories ?? [];

  return (
    <>
      <SearchPicker
        picker={picker}
        className="flex flex-col gap-1.5"
        above={label && <span className="text-[12px] text-nobra-gray-400">{label}</span>}
        disabled={disabled}
        label={label}
        minWidth={220}
        zIndex={PICKER_LAYER_Z}
        listLabel="Categories"
        trigger={
          <>
            {value ? (
              <>
                <CategoryDot color={chosen?.color} />
                <span className="flex-1 truncate">{chosen?.name ?? "Category"}</span>
              </>
            ) : (
              <span className="flex-1 truncate text-nobra-gray-500">{placeholder}</span>
            )}
            <ChevronDownIcon className="text-nobra-gray-500" />
          </>
        }
        footer={
          !membershipId && (
            <PickerFooter>
              <Button
                size="sm"
                variant="ghost"
                fullWidth
                onClick={() => {
                  picker.close();
                  setManaging(true);
                }}
              >
                {list.length === 0 ? "+ Create a category" : "+ Add category"}
              </Button>
            </PickerFooter>
          )
        }
      >
        {loading && categories === null ? (
          [0, 1].map((row) => (
            <div key={row} className="m-2 h-6 animate-pulse rounded-[6px] bg-nobra-overlay" />
          ))
        ) : (
          <>
            {allowNone && (
              <PickerRow chosen={!value} primary="No category" onSelect={() => choose(null)} />
            )}
            {list.length === 0 && <PickerEmpty>No categories yet.</PickerEmpty>}
            {list.map((category) => (
              <PickerRow
                key={category.id}
                chosen={category.id === value}
                leading={<CategoryDot color={category.color} />}
                primary={category.name}
                onSelect={() => choose(category)}
              />
            ))}
          </>
        )}
      </SearchPicker>
      {!membershipId && (
        <ExpenseCategoriesDialog
          open={managing}
          onClose={() => setManaging(false)}
          onChanged={() => void reload()}
        />
      )}
    </>
  );
}
