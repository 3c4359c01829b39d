function t = best_time (f)
  % Best time of f () over several runs, at least five and about half a
  % second in all.
  t = Inf;
  total = 0;
  runs = 0;
  while (runs < 5 || total < 0.5)
    tic;
    f ();
    e = toc;
    t = min (t, e);
    total += e;
    runs++;
  end
end
