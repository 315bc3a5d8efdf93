import { Button, EyeIcon, EyeOffIcon } from "../../ui";
import { useMoneyFiguresHidden } from "../hooks/use_money_figures_hidden";

export function HideFiguresButton({ className }: { className?: string }) {
  const { hidden, toggleHidden } = useMoneyFiguresHidden();
  return (
    <Button
      variant="ghost"
      size="sm"
      className={className}
      aria-pressed={hidden}
      data-testid="money-hide-figures"
      onClick={toggleHidden}
    >
      {hidden ? <EyeOffIcon className="h-4 w-4" /> : <EyeIcon className="h-4 w-4" />}
      {hidden ? "Show figures" : "Hide figures"}
    </Button>
  );
}
