function t = sweep_mex_lower_check ()
  % t = mex_lower_check (A), A sparse of any class
  L = sparse ([4 0 0; 1 3 0; 0 2 5]);
  t.inputs = {'A'};
  t.forms = {{L}
             {L.'}
             {sparse(0, 0)}};
  t.outputs = 1;
  t.extra = {
    'A stored zero above',           {sparse(1, 2, 0, 2, 2) + sparse(1, 1, 0, 2, 2)}
    'A 2 x 5',                       {sparse([2 2], [1 2], [1 1], 2, 5)}
    'A 5 x 2',                       {sparse([5 1], [1 2], [1 1], 5, 2)}
    'A 2^48 x 3',                    {sparse([2^48 1], [1 3], [1 1], 2^48, 3)}
    'A 1 x 0',                       {sparse(1, 0)}
    'A logical',                     {L != 0}
    'A complex',                     {L + 2i * L}
    'A full',                        {full(L)}
    'A full logical',                {true(2)}
  };
end
