// Managing the studio's expense categories: add, rename, recolour and delete.
import { useCallback, useEffect, useState } from "react";
import {
  confirmNative,
  createExpenseCategory,
  deleteExpenseCategory,
  listExpenseCategories,
  updateExpenseCategory,
  type ExpenseCategory,
} from "../../lib";
import {
  Button,
  ConfirmDialog,
  PlusIcon,
  TextField,
  joinClassNames,
  useToast,
  errorText,
} from "../../ui";
import { CategoryDot } from "./category_dot";
import {
  CATEGORY_COLORS,
  CATEGORY_NAME_MAX,
  NEW_CATEGORY_COLOR,
  deleteCategoryQuestion,
  usageText,
} from "./expense_form";

export interface ExpenseCategoriesDialogProps {
  open: boolean;
  onClose: () => void;
  onChanged: () => void;
}

interface CategoryForm {
  /** The category being edited; null adds a new one. */
  editingId: string | null;
  name: string;
  color: string;
}

export function ExpenseCategoriesDialog({
  open,
  onClose,
  onChanged,
}: ExpenseCategoriesDialogProps) {
  const { showToast } = useToast();
  const [categories, setCategories] = useState<ExpenseCategory[]>([]);
  const [loading, setLoading] = useState(false);
  const [form, setForm] = useState<CategoryForm | null>(null);
  const [saving, setSaving] = useState(false);
  const [deletingId, setDeletingId] = useState<string | null>(null);

  const load = useCallback(async () => {
    setLoading(true);
    try {
      setCategories((await listExpenseCategories()).categories);
    } catch (error) {
      showToast(errorText(error, "Could not load categories"), "error");
    } finally {
      setLoading(false);
    }
  }, [showToast]);

  useEffect(() => {
    if (open) void load();
    else setForm(null);
  }, [open, load]);

  const save = async () => {
    if (!form || saving) return;
    const name = form.name.trim();
    if (!name) return;
    setSaving(true);
    try {
      if (form.editingId) {
        await updateExpenseCategory(form.editingId, name, form.color);
        showToast("Category updated");
      } else {
        await createExpenseCategory(name, form.color);
        showToast("Category added");
      }
      setForm(null);
      await load();
      onChanged();
    } catch (error) {
      showToast(errorText(error, "Could not save category"), "error");
    } finally {
      setSaving(false);
    }
  };

  const remove = async (category: ExpenseCategory) => {
    const confirmed = await confirmNative(deleteCategoryQuestion(category), {
      title: "Delete category",
      kind: "warning",
    });
    if (!confirmed) return;
    setDeletingId(category.id);
    try {
      await deleteExpenseCategory(category.id);
      showToast("Category deleted");
      await load();
      onChanged();
    } catch (error) {
      showToast(errorText(error, "Could not delete category"), "error");
    } finally {
      setDeletingId(null);
    }
  };

  return (
    <ConfirmDialog
      open={open}
      onClose={onClose}
      title="Manage categories"
      description="Group expenses so you can filter and report by type."
      widthClass="w-[380px]"
    >
      <div className="flex flex-col gap-2" data-testid="expense-categories-dialog">
        {loading && categories.length === 0 ? (
          [0, 1, 2].map((row) => (
            <div key={row} className="h-8 animate-pulse rounded-[8px] bg-nobra-overlay" />
          ))
        ) : categories.length === 0 && !form ? (
          <p className="py-2 text-[12px] text-nobra-gray-500">No categories yet.</p>
        ) : (
          <ul className="flex max-h-[240px] flex-col overflow-y-auto">
            {categories.map((category) => (
              <li
                key={category.id}
                className="group flex items-center gap-2 rounded-[8px] px-2 py-1.5 hover:bg-nobra-overlay-hover"
                data-testid="category-row"
              >
                <CategoryDot color={category.color} />
                <span className="min-w-0 flex-1 truncate text-[13px]">{category.name}</span>
                {(category.usage_count ?? 0) > 0 && (
                  <span className="text-[11px] text-nobra-gray-500">
                    {usageText(category.usage_count ?? 0)}
                  </span>
                )}
                <span className="hidden gap-1 group-focus-within:flex group-hover:flex">
                  <Button
                    size="sm"
                    variant="ghost"
                    onClick={() =>
                      setForm({
                        editingId: category.id,
                        name: category.name,
                        color: category.color || NEW_CATEGORY_COLOR,
                      })
                    }
                  >
                    Edit
                  </Button>
                  <Button
                    size="sm"
                    variant="ghost"
                    disabled={deletingId === category.id}
                    onClick={() => void remove(category)}
                  >
                    Delete
                  </Button>
                </span>
              </li>
            ))}
          </ul>
        )}
        {form ? (
          <CategoryFormFields
            form={form}
            saving={saving}
            onChange={setForm}
            onCancel={() => setForm(null)}
            onSave={() => void save()}
          />
        ) : (
          <Button
            size="sm"
            variant="secondary"
            onClick={() => setForm({ editingId: null, name: "", color: NEW_CATEGORY_COLOR })}
          >
            <PlusIcon />
            Add category
          </Button>
        )}
      </div>
    </ConfirmDialog>
  );
}

function CategoryFormFields({
  form,
  saving,
  onChange,
  onCancel,
  onSave,
}: {
  form: CategoryForm;
  saving: boolean;
  onChange: (form: CategoryForm) => void;
  onCancel: () => void;
  onSave: () => void;
}) {
  return (
    <div className="flex flex-col gap-3 rounded-[10px] p-3 ring-1 ring-nobra-border">
      <TextField
        label="Name"
        value={form.name}
        placeholder="e.g. Second Shooter"
        autoFocus
        maxLength={CATEGORY_NAME_MAX}
        onChange={(event) =>
          onChange({ ...form, name: event.target.value.slice(0, CATEGORY_NAME_MAX) })
        }
      />
      <div className="flex flex-col gap-1.5">
        <span className="text-[12px] text-nobra-gray-400">Color</span>
        <div className="flex items-center gap-2" role="radiogroup" aria-label="Color">
          {CATEGORY_COLORS.map((swatch) => {
            const chosen = swatch.color === form.color;
            return (
              <button
                key={swatch.color}
                type="button"
                role="radio"
                aria-checked={chosen}
                aria-label={swatch.label}
                onClick={() => onChange({ ...form, color: swatch.color })}
                className={joinClassNames(
                  "rounded-full transition-transform",
                  chosen
                    ? "h-6 w-6 ring-2 ring-nobra-fg ring-offset-2 ring-offset-nobra-card"
                    : "h-5 w-5",
                )}
                style={{ backgroundColor: swatch.color }}
              />
            );
          })}
        </div>
      </div>
      <div className="flex justify-end gap-2">
        <Button size="sm" variant="secondary" onClick={onCancel}>
          Cancel
        </Button>
        <Button
          size="sm"
          disabled={form.name.trim() === "" || saving}
          loading={saving}
          onClick={onSave}
        >
          {form.editingId ? "Save" : "Add"}
        </Button>
      </div>
    </div>
  );
}
